"""kanvo_grade: the grader of KANVO programs (see grader/README.md)."""
